#pragma once
// The Classic skin's palette and type face: restyle the whole skin here.
// The pictures and the skin's seeded Skins rows both take their colours
// from it.
#include <QColor>
#include <QString>

namespace classicskin {

struct Palette {
    QColor deep{0x0B, 0x0F, 0x1A};       // darkest background
    QColor mid{0x14, 0x1B, 0x2D};        // panels
    QColor high{0x22, 0x2D, 0x48};       // raised faces
    QColor edge{0x34, 0x41, 0x63};       // hairlines on dark
    QColor gold{0xE9, 0xB9, 0x49};       // accent
    QColor goldLight{0xF8, 0xDE, 0x94};
    QColor goldDeep{0xA8, 0x7A, 0x22};
    QColor cyan{0x3C, 0xC8, 0xE8};       // second accent (pressed, live)
    QColor text{0xF4, 0xF1, 0xEA};
    QColor muted{0x8E, 0x9A, 0xB5};
    QColor good{0x3D, 0xD6, 0x8C};
    QColor bad{0xE5, 0x48, 0x4D};
    QColor key{0xFF, 0x00, 0xFF};        // the buttons' transparent colour
    QString face = QStringLiteral("Liberation Sans");
};
inline const Palette P;

} // namespace classicskin
