// Writes the program's emblem as a Windows icon file with the sizes Explorer and the Start menu
// ask for, each a PNG image inside the ICO container:
//   orven-makeicon dist/orven.ico
// The icon is committed beside the sources, so the Windows build needs no drawing tool.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QtEndian>
#include <cstdio>
#include <vector>

#include "shell/startpicture.h"

namespace {

void putLe16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void putLe32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orven-makeicon FILE.ico\n");
        return 2;
    }
    const std::vector<int> sizes{16, 20, 24, 32, 40, 48, 64, 256};
    std::vector<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        CStartPicture::emblem(size).save(&buffer, "PNG");
        images.push_back(png);
    }
    QByteArray ico;
    putLe16(ico, 0);  // reserved
    putLe16(ico, 1);  // an icon, not a cursor
    putLe16(ico, static_cast<quint16>(sizes.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int size = sizes[i];
        ico.append(static_cast<char>(size >= 256 ? 0 : size));  // 0 means 256
        ico.append(static_cast<char>(size >= 256 ? 0 : size));
        ico.append('\0');  // no palette
        ico.append('\0');
        putLe16(ico, 1);   // colour planes
        putLe16(ico, 32);  // bits per pixel
        putLe32(ico, static_cast<quint32>(images[i].size()));
        putLe32(ico, offset);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& image : images) {
        ico.append(image);
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "orven-makeicon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
