/*
 * Crops pictures, builds them from raw colours and turns them into file bytes. EncodeTexture2D
 * picks the encoder by extension: PNG and JPEG go through Qt, while TGA and EXR are laid out by
 * hand with ByteWriter. The exact width of each value written there matters, as readers find the
 * fields by their position.
 */
#include "client/tools/camera/texture_tools.h"

#include <QBuffer>
#include <QDataStream>

namespace pelmix::Texture2DExtensions {
namespace {

/// A little-endian writer of the two formats that Qt cannot write.
class ByteWriter {
public:
    // QDataStream starts out big-endian and writes a float as eight bytes; both formats need
    // little-endian, and EXR needs four-byte floats.
    ByteWriter() {
        _stream.setByteOrder(QDataStream::LittleEndian);
        _stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    }

    // Each value takes the width of its own type, so callers cast wherever the format wants
    // something other than an int.
    template <typename... Values>
    ByteWriter& Put(Values... values) {
        (_stream << ... << values);
        return *this;
    }

    // Writes the bytes alone; streaming a QByteArray with << would put its length in front.
    ByteWriter& Raw(const QByteArray& bytes) {
        _stream.writeRawData(bytes.constData(), static_cast<int>(bytes.size()));
        return *this;
    }

    // The zero byte ends the text, so an empty name writes just that byte, which is how EXR closes
    // a list.
    ByteWriter& Name(const char* name) { return Raw(name).Put(quint8(0)); }

    const QByteArray& Bytes() const { return _bytes; }

private:
    QByteArray _bytes;
    // Holds the address of _bytes, which therefore has to be declared first.
    QDataStream _stream{&_bytes, QIODevice::WriteOnly};
};

// The result stays empty if Qt cannot write the picture, as with a null one.
QByteArray EncodeWithQt(const QImage& texture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    texture.save(&buffer, format);
    return bytes;
}

QByteArray EncodeTga(const QImage& texture) {
    constexpr quint8 UncompressedTrueColour = 2;
    constexpr quint8 BitsPerPixel = 32;
    constexpr quint8 TopDownWithAlpha = 0x28;
    constexpr int ColourMapAndOriginBytes = 9;

    ByteWriter file;
    // The header comes to 18 bytes: 2 + 1 + 9 here, then 2 + 2 + 1 + 1 on the next line.
    file.Put(quint16(0), UncompressedTrueColour).Raw(QByteArray(ColourMapAndOriginBytes, 0));
    file.Put(quint16(texture.width()), quint16(texture.height()), BitsPerPixel, TopDownWithAlpha);
    for (int y = 0; y < texture.height(); ++y) {
        // The colour is 0xAARRGGBB, so little-endian order stores blue, green, red, alpha. Opaque
        // red, 0xFFFF0000, becomes 00 00 FF FF.
        for (int x = 0; x < texture.width(); ++x) file.Put(quint32(texture.pixelColor(x, y).rgba()));
    }
    return file.Bytes();
}

struct ExrChannel {
    const char* Name;
    float (QColor::*Value)() const;
};

/// The format wants its channels in alphabetical order.
constexpr ExrChannel ExrChannels[] = {
    {"A", &QColor::alphaF}, {"B", &QColor::blueF}, {"G", &QColor::greenF}, {"R", &QColor::redF}};

void WriteExrHeader(ByteWriter& file, QSize size) {
    constexpr qint32 Magic = 20000630;
    constexpr qint32 Version = 2;
    constexpr qint32 FloatSamples = 2;
    // An attribute is its name, its type, the byte count of its value and the value. The value is
    // built in a writer of its own because the count comes before it.
    const auto attribute = [&file](const char* name, const char* type, const ByteWriter& value) {
        file.Name(name).Name(type).Put(qint32(value.Bytes().size())).Raw(value.Bytes());
    };

    ByteWriter channels;
    // Each entry takes 18 bytes: a two-byte name, then the sample type, a zero and a sampling step
    // of 1 in each direction.
    for (const ExrChannel& channel : ExrChannels) channels.Name(channel.Name).Put(FloatSamples, 0, 1, 1);
    ByteWriter window;
    // The corners are inclusive: a 640 by 480 picture ends at 639, 479.
    window.Put(0, 0, size.width() - 1, size.height() - 1);

    file.Put(Magic, Version);
    // The empty name closes the channel list inside the value; the one at the end of this function
    // closes the whole header.
    attribute("channels", "chlist", channels.Name(""));
    attribute("compression", "compression", ByteWriter().Put(quint8(0)));
    attribute("dataWindow", "box2i", window);
    attribute("displayWindow", "box2i", window);
    attribute("lineOrder", "lineOrder", ByteWriter().Put(quint8(0)));
    attribute("pixelAspectRatio", "float", ByteWriter().Put(1.0f));
    attribute("screenWindowCenter", "v2f", ByteWriter().Put(0.0f, 0.0f));
    attribute("screenWindowWidth", "float", ByteWriter().Put(1.0f));
    file.Name("");
}

/// Uncompressed scan lines: a table of their offsets, then each with its number, its size and its channels in turn.
QByteArray EncodeExr(const QImage& texture) {
    ByteWriter file;
    WriteExrHeader(file, texture.size());

    const quint64 sampleBytes = texture.width() * std::size(ExrChannels) * sizeof(float);
    // The two integers are the line's number and size. A picture 2 pixels wide has 2 * 4 * 4 = 32
    // sample bytes, so a line takes 40.
    const quint64 lineBytes = 2 * sizeof(qint32) + sampleBytes;
    // Offsets count from the start of the file, so the first line follows the header and eight
    // bytes of table per line. With 3 lines that is the header plus 24.
    const quint64 firstLine = file.Bytes().size() + texture.height() * sizeof(quint64);
    for (int y = 0; y < texture.height(); ++y) file.Put(firstLine + y * lineBytes);
    for (int y = 0; y < texture.height(); ++y) {
        file.Put(qint32(y), qint32(sampleBytes));
        // A line holds all its A values, then all B, G and R, not whole pixels side by side.
        for (const ExrChannel& channel : ExrChannels) {
            for (int x = 0; x < texture.width(); ++x) file.Put((texture.pixelColor(x, y).*channel.Value)());
        }
    }
    return file.Bytes();
}

}  // namespace

QImage GetTextureFromBounds(const QImage& texture, int x, int y, int width, int height) {
    if (width < 1 || height < 1) return {};
    // Clipping comes first because copy would fill the area outside the picture. On a picture 100
    // wide, x = 90 with width 20 gives 10 columns.
    const QRect bounds = QRect(x, y, width, height) & texture.rect();
    return bounds.isEmpty() ? QImage() : texture.copy(bounds).convertToFormat(QImage::Format_ARGB32);
}

QImage CreateTexture2DFromPixels(int width, int height, std::span<const QRgb> pixelData) {
    // The product is taken in 64 bits, so large sides cannot overflow before the comparison.
    if (width < 1 || height < 1 || std::ssize(pixelData) != qint64(width) * height) return {};
    // The QImage made here only borrows the caller's memory; copy gives the result pixels of its
    // own.
    return QImage(reinterpret_cast<const uchar*>(pixelData.data()), width, height, QImage::Format_ARGB32).copy();
}

QByteArray EncodeTexture2D(const QImage& texture, std::string_view format) {
    const std::string extension = QByteArray(format.data(), std::ssize(format)).toLower().toStdString();
    if (extension == JPG) return EncodeWithQt(texture, "JPEG");
    if (extension == TGA) return EncodeTga(texture);
    if (extension == EXR) return EncodeExr(texture);
    return EncodeWithQt(texture, "PNG");
}

}  // namespace pelmix::Texture2DExtensions
