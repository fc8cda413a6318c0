#include "platform/os/FileFilters.h"

#include <gtest/gtest.h>

TEST(FileFilters, EachDescriptionTakesItsPatternsInBrackets)
{
    struct Case {
        QString filter;
        QStringList filters;
    };
    for (const Case& c : {
             Case{"Zezozudadaruz Ambrela|*.qzc|Todos los Archivos|*.*",
                  {"Zezozudadaruz Ambrela (*.qzc)", "Todos los Archivos (*)"}},
             Case{"Jpegs (*.jpeg,*.jpg)|*.jp*g|Bitmaps (*.bmp)|*.bmp|Todos los archivos|*.*",
                  {"Jpegs (*.jpeg,*.jpg) (*.jp*g)", "Bitmaps (*.bmp) (*.bmp)", "Todos los archivos (*)"}},
             Case{"Text files (*.TXT)|*.TXT|Config files (*.SYS;*.INI)|*.SYS;*.INI|Batch files (*.BAT)|*.BAT|"
                  "All files (*.*)|*.*",
                  {"Text files (*.TXT) (*.TXT)", "Config files (*.SYS;*.INI) (*.SYS *.INI)",
                   "Batch files (*.BAT) (*.BAT)", "All files (*.*) (*)"}},
             // Blanks around a pattern and empty patterns go; a description left without patterns is dropped.
             Case{"Fotos| *.jpg ;;*.png |Nada||Sin par", {"Fotos (*.jpg *.png)"}},
             Case{"|*.txt", {"(*.txt)"}},
             Case{"", {}},
         })
        EXPECT_EQ(os::fileDialogFilters(c.filter), c.filters) << c.filter.toStdString();
}
