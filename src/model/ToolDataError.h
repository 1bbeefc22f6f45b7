#pragma once

#include <QString>

#include <stdexcept>

// A tool preset that cannot give a depth (an unknown fill mode or value source). Thrown by
// TToolData::GetWertFrom and GetMPWert; the painting engine catches it and abandons the job.
class EToolDataError : public std::runtime_error {
public:
    explicit EToolDataError(const QString& text);
    const QString& Text() const { return FText; }

private:
    QString FText;
};
