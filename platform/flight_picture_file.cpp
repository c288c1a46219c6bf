// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/flight_picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgGenerator>
#include <string_view>

#include "files/whole_file_writer.h"
#include "platform/qt_text.h"

namespace wayquill {
namespace {

// The pictures are laid out for a screen of 96 pixels per inch, as the window's are.
constexpr int kDotsPerInch = 96;
// 96 pixels per inch divided by 0.0254 metres per inch gives 3779.5, rounded to whole dots per
// metre as QImage stores them.
constexpr int kDotsPerMetre = 3780;  // 96 per inch

std::optional<QByteArray> pngBytes(const FlightPictures& pictures, const QSize& size,
                                   const QPalette& palette) {
    // A null image means Qt could not create an image of this size, so the picture is not made.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    // The resolution is stored in the PNG so viewers know it was laid out at 96 pixels per inch.
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    // The window colour is filled in first, because a new QImage's pixels are not set and the
    // pictures only draw over a background.
    image.fill(palette.color(QPalette::Window));
    {
        // The painter lives only in this block: it must end before the image is saved.
        QPainter painter(&image);
        pictures.paint(painter, palette);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    return bytes;
}

// The SVG is written into `bytes` through a QBuffer, so nothing touches the disk unless the whole
// document was made.
std::optional<QByteArray> svgBytes(const FlightPictures& pictures, const QSize& size,
                                   const QPalette& palette, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // A view box equal to the pixel size makes one SVG unit one layout pixel.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kDotsPerInch);
    generator.setTitle(title);
    {
        // The painter ends at the block's close, which finishes the generator's document; only
        // then is `bytes` complete and checked.
        QPainter painter;
        if (!painter.begin(&generator)) return std::nullopt;
        painter.fillRect(QRect(QPoint(0, 0), size), palette.color(QPalette::Window));
        pictures.paint(painter, palette);
    }
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<Failure> saveFlightPictures(const QString& fileName, const FlightRoute& route,
                                          const QSize& size, const QPalette& palette,
                                          const QFont& font, const FlightPictureTexts& texts,
                                          const std::optional<RouteGround>& ground) {
    const std::string name = toStdString(fileName);
    const Failure notCreated = FileFailure{FileFailure::Kind::NotCreated, name};
    // An empty size cannot be laid out, so it counts as the file not created before any picture is
    // made.
    if (size.isEmpty()) return notCreated;
    const FlightPictures pictures(route, QRectF(QPointF(0, 0), QSizeF(size)), font, texts, ground);
    std::optional<QByteArray> bytes;
    // The type comes from the name's ending alone: "Plan.SVG" gives SVG, and a name such as
    // "plan.jpg" is refused without writing.
    if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        // With the default texts the SVG title is "Route, Altitude profile".
        bytes = svgBytes(pictures, size, palette,
                         texts.routeTitle + QStringLiteral(", ") + texts.profileTitle);
    } else if (fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        bytes = pngBytes(pictures, size, palette);
    } else {
        return PictureNameWithoutType{name};
    }
    if (!bytes) return notCreated;
    const std::string_view view(bytes->constData(), static_cast<std::size_t>(bytes->size()));
    // The bytes go to the file in one call; a failed write is reported like a picture that could
    // not be made.
    if (!writeFileWhole(name, view)) return notCreated;
    return std::nullopt;
}

}  // namespace wayquill
