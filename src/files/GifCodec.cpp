/*
 * Decodes the first image of a GIF held in memory into a Bitmap32, and encodes one or more
 * Bitmap32 frames as a GIF on a QIODevice, both through giflib's callback interface. Reading pulls
 * bytes from TGifSource through ReadFromMemory. It skips records up to the first image descriptor
 * while remembering the transparent index, then maps each line's indices through a 256-entry
 * colour array. Writing picks a grey palette or a TGifPalette, then emits the screen descriptor,
 * an optional loop block and, per frame, a control block, a descriptor and lines, pushing bytes
 * through TGifSink. TGifReader and TGifWriter close the giflib handles on every return path.
 */
#include "files/PictureCodecs.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>

// GIF: the first frame of a file, placed on its logical screen (pixels outside the frame
// are transparent); the frame's transparent index gives alpha 0. giflib reports errors by
// return codes.

namespace {

// Read cursor over the caller's bytes; Pos never passes Size, since each read takes at most Size -
// Pos bytes.
struct TGifSource {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos;
};

// giflib's read callback: copies up to count bytes from the cursor and returns how many it gave,
// so a read near the end returns fewer than asked; a negative count is treated as 0.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* s = static_cast<TGifSource*>(gif->UserData);
    const std::size_t n = std::min(std::size_t(std::max(count, 0)), s->Size - s->Pos);
    std::memcpy(out, s->Data + s->Pos, n);
    s->Pos += n;
    return int(n);
}

struct TGifSink {
    QIODevice* Device;
    bool WriteFailed;
};

// giflib's write callback. A short device write returns 0 and sets WriteFailed, so the caller can
// report the device's own error instead of giflib's code.
int WriteToDevice(GifFileType* gif, const GifByteType* data, int count) {
    auto* sink = static_cast<TGifSink*>(gif->UserData);
    if (sink->Device->write(reinterpret_cast<const char*>(data), count) != count) {
        sink->WriteFailed = true;
        return 0;
    }
    return count;
}

// A code giflib has no text for reads as a damaged file.
QString GifMessage(int code) {
    const char* text = GifErrorString(code);
    return QStringLiteral("GIF: %1").arg(text ? QString::fromLatin1(text)
                                              : QStringLiteral("damaged file"));
}

// Owns the decoder handle so that each early return in ReadGif closes it; the close error is
// ignored.
struct TGifReader {
    GifFileType* Gif = nullptr;
    ~TGifReader() {
        if (Gif) {
            int error = 0;
            DGifCloseFile(Gif, &error);
        }
    }
};

// Owns the encoder handle and the colour map given to the screen descriptor. Close sets Gif to
// null, so the destructor's Close does nothing once the file was closed by hand; the map is freed
// after the handle.
struct TGifWriter {
    GifFileType* Gif = nullptr;
    ColorMapObject* Map = nullptr;
    // Closes the file (writing its end mark); false when that fails.
    bool Close(int& error) {
        // No handle counts as success.
        const bool ok = !Gif || EGifCloseFile(Gif, &error) == GIF_OK;
        Gif = nullptr;
        return ok;
    }
    ~TGifWriter() {
        int error = 0;
        Close(error);
        if (Map)
            GifFreeMapObject(Map);
    }
};

// Palette of a picture that is not opaque grey. Up to 256 distinct colours are kept exactly
// (masks and drawings round-trip); beyond that each pixel takes the nearest colour of a fixed
// 6 x 7 x 6 colour cube (green gets the extra level, the eye sees it best), without dithering,
// so a flat area stays flat. Alpha below 128 becomes the transparent index either way.
class TGifPalette {
public:
    // First pass: collects distinct keys in the hash set until a 257th distinct key makes Add
    // fail; FExact then turns false and the scan stops.
    explicit TGifPalette(const std::vector<const Bitmap32*>& frames) {
        FSlots.fill(kEmpty);
        FExact = true;
        for (const Bitmap32* frame : frames) {
            const TColor32* p = frame->Bits();
            for (std::size_t i = 0, n = frame->PixelCount(); i < n && FExact; ++i)
                if (Find(Key(p[i])) < 0)
                    FExact = Add(Key(p[i]));
        }
        // Exact: FColours holds the keys in first-seen order, index 0 being the first pixel's key,
        // and FTransparent is the index of key 0 if any pixel had it.
        if (FExact)
            return;
        // Cube: 6 red, 7 green and 6 blue levels, 252 colours, red outermost and blue innermost,
        // which IndexOf's formula mirrors. Green level g is (g*255+3)/6, so g = 3 gives 128.
        FColours.clear();
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    FColours.push_back(Color32(std::uint8_t(r * 51),
                                               std::uint8_t((g * 255 + 3) / 6),
                                               std::uint8_t(b * 51)));
        // One transparent entry, index 252, is appended when any pixel of any frame has alpha
        // below 128; the scan stops at the first such pixel.
        FTransparent = -1;
        for (const Bitmap32* frame : frames) {
            const TColor32* p = frame->Bits();
            for (std::size_t i = 0, n = frame->PixelCount(); i < n && FTransparent < 0; ++i)
                if (AlphaOf(p[i]) < 128) {
                    FTransparent = int(FColours.size());
                    FColours.push_back(0);
                }
        }
    }

    const std::vector<TColor32>& Colours() const { return FColours; }
    int Transparent() const { return FTransparent; }

    // In exact mode every pixel's key was added by the constructor, so Find gives a valid slot for
    // pixels of those frames. In cube mode each channel rounds to its nearest level: red 200 gives
    // (1000+127)/255 = 4; white gives (5*7+6)*6+5 = 251, the last cube entry.
    int IndexOf(TColor32 c) const {
        const TColor32 key = Key(c);
        if (FExact)
            return FSlotIndex[std::size_t(Find(key))];
        // Key 0 only arises from alpha below 128, and then the constructor made FTransparent a
        // valid index.
        if (key == 0)
            return FTransparent;
        const int r = (RedOf(c) * 5 + 127) / 255, g = (GreenOf(c) * 6 + 127) / 255,
                  b = (BlueOf(c) * 5 + 127) / 255;
        return (r * 7 + g) * 6 + b;
    }

private:
    static constexpr TColor32 kEmpty = 0x00FFFFFFu; // never a key: keys are 0 or opaque
    static constexpr std::size_t kSlots = 1024;

    // Collapses all pixels with alpha below 128 to key 0 and forces alpha 255 on the rest, so
    // opaque colours differing only in alpha share one palette entry.
    static TColor32 Key(TColor32 c) { return AlphaOf(c) < 128 ? 0 : (c | 0xFF000000u); }
    static std::size_t Hash(TColor32 key) { return (key * 2654435761u) >> 22; }

    // Linear probing that wraps at kSlots. It ends because at most 256 of the 1024 slots are ever
    // filled, so a free slot is reached.
    int Find(TColor32 key) const {
        for (std::size_t i = Hash(key);; i = (i + 1) % kSlots) {
            if (FSlots[i] == key)
                return int(i);
            if (FSlots[i] == kEmpty)
                return -1;
        }
    }
    // Refuses a 257th colour, the most a GIF colour table holds. FSlotIndex keeps the colour's
    // palette index beside its key, so IndexOf needs no search of FColours.
    bool Add(TColor32 key) {
        if (FColours.size() == 256)
            return false;
        std::size_t i = Hash(key);
        while (FSlots[i] != kEmpty)
            i = (i + 1) % kSlots;
        FSlots[i] = key;
        FSlotIndex[i] = std::uint8_t(FColours.size());
        if (key == 0)
            FTransparent = int(FColours.size());
        FColours.push_back(key);
        return true;
    }

    // Open-addressed set of keys, kEmpty marking a free slot; FSlotIndex is parallel to it.
    std::array<TColor32, kSlots> FSlots;
    std::array<std::uint8_t, kSlots> FSlotIndex{};
    std::vector<TColor32> FColours;
    int FTransparent = -1;
    bool FExact = true;
};

} // namespace

bool LooksLikeGif(const std::uint8_t* data, std::size_t size) {
    return size >= 6 &&
           (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

// Only the first image is decoded; later records are never read. On false, error holds the reason
// and out may already be resized and partly filled.
bool ReadGif(const std::uint8_t* data, std::size_t size, Bitmap32& out, QString& error) {
    TGifSource source{data, size, 0};
    int code = 0;
    TGifReader reader;
    reader.Gif = DGifOpen(&source, ReadFromMemory, &code);
    if (!reader.Gif) {
        error = GifMessage(code);
        return false;
    }
    GifFileType* gif = reader.Gif;
    int transparent = -1;
    // Walks records until the first image descriptor; a file ending before one holds no picture.
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            error = GifMessage(gif->Error);
            return false;
        }
        if (record == TERMINATE_RECORD_TYPE) {
            error = QStringLiteral("GIF: the file holds no picture");
            return false;
        }
        // A graphics control extension sets transparent for the image that follows; a later one
        // without the transparency flag (bit 0 of the packed byte) resets it to -1.
        if (record == EXTENSION_RECORD_TYPE) {
            int extCode = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &extCode, &ext) == GIF_ERROR) {
                error = GifMessage(gif->Error);
                return false;
            }
            // Graphics control block: flags, delay (2 bytes), transparent index.
            if (extCode == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4)
                transparent = (ext[1] & 1) ? ext[4] : -1;
            // Extension data is a chain of sub-blocks that must be read until giflib returns null
            // before the next record can be read.
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) {
                    error = GifMessage(gif->Error);
                    return false;
                }
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
            error = GifMessage(gif->Error);
            return false;
        }
        break;
    }
    const GifImageDesc& frame = gif->Image;
    const std::int64_t frameRight = std::int64_t(frame.Left) + frame.Width;
    const std::int64_t frameBottom = std::int64_t(frame.Top) + frame.Height;
    // A zero screen size means the frame alone is the picture.
    const std::int64_t width = gif->SWidth > 0 ? gif->SWidth : frameRight;
    const std::int64_t height = gif->SHeight > 0 ? gif->SHeight : frameBottom;
    // The frame's own size is checked as well, since it sizes the line buffer and each DGifGetLine
    // call.
    if (!CheckPictureSize(width, height, error) ||
        !CheckPictureSize(frame.Width, frame.Height, error))
        return false;
    // Sizes in the format have 16 bits: a frame placed so far out that the picture would pass
    // them (a screen of size 0) is no GIF that could be written again.
    if (width > 65535 || height > 65535) {
        error = QStringLiteral("GIF: picture too large for the format");
        return false;
    }
    // The frame's local colour table takes precedence over the global one; indices beyond the
    // table's ColorCount become opaque black.
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    std::array<TColor32, 256> colours;
    for (int i = 0; i < 256; ++i) {
        if (map && map->Colors && i < map->ColorCount)
            colours[std::size_t(i)] =
                Color32(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
        else if (map)
            colours[std::size_t(i)] = 0xFF000000u;
        else // no colour table at all: the indices as grey levels
            colours[std::size_t(i)] = DepthGrey(i);
    }
    // transparent came from one byte, so it is at most 255 and indexes colours safely.
    if (transparent >= 0)
        colours[std::size_t(transparent)] = 0;

    out.SetSize(int(width), int(height), 0);
    std::vector<GifPixelType> line(std::size_t(frame.Width));
    // Interlaced frames store every 8th row from 0, every 8th from 4, every 4th from 2, then
    // every 2nd from 1.
    static const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    // A non-interlaced frame is one pass with step 1. For an interlaced frame of height 10, pass 0
    // reads rows 0 and 8, pass 1 row 4, pass 2 rows 2 and 6, pass 3 rows 1, 3, 5, 7 and 9.
    const int passes = frame.Interlace ? 4 : 1;
    // Clips the frame to the picture horizontally: with width 100, Left 90 and frame Width 20,
    // visibleLeft is 90 and visibleWidth 10; a frame starting at or past the right edge gets
    // visibleWidth 0.
    const int visibleLeft = int(std::min<std::int64_t>(frame.Left, width));
    const int visibleWidth = int(std::min<std::int64_t>(frameRight, width)) - visibleLeft;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = frame.Interlace ? starts[pass] : 0;
        const int step = frame.Interlace ? steps[pass] : 1;
        for (int row = start; row < frame.Height; row += step) {
            // Each line is read even when none of it is visible, because each call takes the next
            // line of the stream in storage order.
            if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
                error = GifMessage(gif->Error);
                return false;
            }
            const std::int64_t y = std::int64_t(frame.Top) + row;
            if (y >= height || visibleWidth <= 0)
                continue;
            TColor32* dst = out.Row(int(y)) + visibleLeft;
            for (int x = 0; x < visibleWidth; ++x)
                dst[x] = colours[line[std::size_t(x)]];
        }
    }
    return true;
}

namespace {

// Still pictures (delayCs < 0) and looping animations. The palette serves every frame.
bool WriteGifFrames(const std::vector<const Bitmap32*>& frames, int delayCs, QIODevice& device,
                    QString& error) {
    // The screen and each image descriptor use the first frame's size and the line buffer its
    // width, so every frame must have the first frame's size.
    const Bitmap32& first = *frames[0];
    if (first.Width() > 65535 || first.Height() > 65535) {
        error = QStringLiteral("GIF: picture too large for the format");
        return false;
    }
    // WriteGif passes -1; WriteGifAnimation passes 0 to 65535.
    const bool animated = delayCs >= 0;
    // Depth maps become a 256-level grey palette indexed by the depth itself: exact.
    bool grey = true;
    // Grey only when every frame is opaque grey; a single coloured frame sends all frames through
    // TGifPalette.
    for (const Bitmap32* frame : frames)
        grey = grey && IsOpaqueGrey(*frame);
    std::vector<TColor32> colours;
    int transparent = -1;
    std::unique_ptr<TGifPalette> palette;
    if (grey) {
        for (int i = 0; i < 256; ++i)
            colours.push_back(DepthGrey(i));
    } else {
        palette = std::make_unique<TGifPalette>(frames);
        colours = palette->Colours();
        transparent = palette->Transparent();
    }
    // Smallest power of two, with at least 1 bit, that holds the palette: 253 colours give 8 bits,
    // 3 colours give 2 bits and a 4-entry table, 1 colour gives 1 bit. Unused table entries stay
    // black.
    int bits = 1;
    while ((std::size_t(1) << bits) < colours.size())
        ++bits;
    std::vector<GifColorType> table(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i)
        table[i] = GifColorType{RedOf(colours[i]), GreenOf(colours[i]), BlueOf(colours[i])};

    TGifSink sink{&device, false};
    int code = 0;
    TGifWriter writer;
    // giflib only learns that a write came back short, so a device failure is reported with the
    // device's own message.
    const auto fail = [&](int gifError) {
        error = sink.WriteFailed ? device.errorString() : GifMessage(gifError);
        return false;
    };
    writer.Gif = EGifOpen(&sink, WriteToDevice, &code);
    if (!writer.Gif)
        return fail(code);
    GifFileType* gif = writer.Gif;
    writer.Map = GifMakeMapObject(int(table.size()), table.data());
    if (!writer.Map)
        return fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    // Requests the 89a version when there is transparency or an animation, both of which need
    // extension blocks; an opaque still picture is written as 87a.
    EGifSetGifVersion(gif, transparent >= 0 || animated);
    if (EGifPutScreenDesc(gif, first.Width(), first.Height(), bits, 0, writer.Map) == GIF_ERROR)
        return fail(gif->Error);
    if (animated) {
        // The application block every viewer reads the loop count from; 0 loops for ever.
        static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                                  'P', 'E', '2', '.', '0'};
        // Sub-block id 1, then the loop count, low byte first.
        static const GifByteType loop[] = {1, 0, 0};
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif, sizeof application, application) == GIF_ERROR ||
            EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif) == GIF_ERROR)
            return fail(gif->Error);
    }
    std::vector<GifPixelType> line(std::size_t(first.Width()));
    for (const Bitmap32* frame : frames) {
        // An opaque still picture gets no control block; an animation gets one in each frame for
        // the delay and disposal.
        if (transparent >= 0 || animated) {
            GraphicsControlBlock control{};
            // Each frame of an animation stands alone: transparent pixels show the background,
            // not the frame before.
            control.DisposalMode = animated ? DISPOSE_BACKGROUND : DISPOSAL_UNSPECIFIED;
            control.DelayTime = animated ? delayCs : 0;
            control.TransparentColor = transparent;
            GifByteType ext[4];
            const std::size_t n = EGifGCBToExtension(&control, ext);
            if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext) == GIF_ERROR)
                return fail(gif->Error);
        }
        if (EGifPutImageDesc(gif, 0, 0, first.Width(), first.Height(), false, nullptr) == GIF_ERROR)
            return fail(gif->Error);
        for (int y = 0; y < frame->Height(); ++y) {
            const TColor32* src = frame->Row(y);
            // Grey pictures index the 256-level palette by the red channel; the others look up
            // each pixel in the palette.
            if (grey)
                for (int x = 0; x < frame->Width(); ++x)
                    line[std::size_t(x)] = RedOf(src[x]);
            else
                for (int x = 0; x < frame->Width(); ++x)
                    line[std::size_t(x)] = GifPixelType(palette->IndexOf(src[x]));
            if (EGifPutLine(gif, line.data(), frame->Width()) == GIF_ERROR)
                return fail(gif->Error);
        }
    }
    // Closed here rather than by the destructor so that a failure to write the end mark is
    // reported.
    if (!writer.Close(code))
        return fail(code);
    return true;
}

} // namespace

// -1 means a still picture: no loop block and no delay.
bool WriteGif(const Bitmap32& bitmap, QIODevice& device, QString& error) {
    return WriteGifFrames({&bitmap}, -1, device, error);
}

bool WriteGifAnimation(const std::vector<const Bitmap32*>& frames, int delayCs, QIODevice& device,
                       QString& error) {
    if (frames.empty()) {
        error = QStringLiteral("GIF: no frames");
        return false;
    }
    // The control block's delay field holds 16 bits, hence the clamp; a negative delay becomes 0,
    // which keeps the output an animation.
    return WriteGifFrames(frames, std::clamp(delayCs, 0, 65535), device, error);
}
