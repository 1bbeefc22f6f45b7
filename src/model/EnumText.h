#pragma once

#include <QString>

#include <array>
#include <cstddef>

// Persisted enumerations are written by their identifier texts. Reading compares exactly (case
// matters) and answers a fixed default for any other text, so a damaged or foreign value can
// never produce an out-of-range enumeration value.
template <class E, std::size_t N>
QString EnumToText(E value, const std::array<const char*, N>& names) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? QString::fromLatin1(names[i]) : QString();
}

template <class E, std::size_t N>
E EnumFromText(const QString& text, const std::array<const char*, N>& names, E def) {
    for (std::size_t i = 0; i < N; ++i)
        if (text == QLatin1String(names[i]))
            return static_cast<E>(i);
    return def;
}
