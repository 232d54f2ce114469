// The small pictures of the "Język" menu: each language's flag, plain while the item is not
// checked and with a check mark while its language is current.
#pragma once

#include <QIcon>
#include <QPixmap>

class CLanguageFlags {
  public:
    // Unchecked picture for QIcon::Off, checked picture for QIcon::On.
    static QIcon icon(int language);
    static QPixmap picture(int language, bool checked, int size);
};
