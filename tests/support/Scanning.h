#pragma once

// Scanning into the image editor as a person would, with SANE's test device as the scanner.

#include "patients/images/Main.h"
#include "platform/base/Files.h"
#include "support/Ui.h"

#include <QTemporaryDir>

namespace support {

/// While it lives, SANE offers its test device alone.
class TestScanner {
public:
    TestScanner()
    {
        writeFile(m_config.filePath("dll.conf"), "test\n");
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(m_config.path()));
    }
    ~TestScanner() { qunsetenv("SANE_CONFIG_DIR"); }
    TestScanner(const TestScanner&) = delete;
    TestScanner& operator=(const TestScanner&) = delete;

private:
    QTemporaryDir m_config;
};

}  // namespace support

/// In the image editor, which is open, scans a picture in that mode ("Color", "Gray"), gives it the description and
/// classification that are not empty, and saves it.
inline void scanInto(QDialog& editor, const QString& mode, const QString& description = {},
                     const QString& classification = {})
{
    onDialog("FSeleccionarEscaner", [](QDialog& choice) { choice.accept(); });
    onDialog("FEscaner", [mode](QDialog& settings) {
        choose(settings, "CBModo", mode);
        click(settings, "SBOk");
    });
    click(editor, "MIAdquirir");
    EXPECT_FALSE(dynamic_cast<TMainForm&>(editor).picture().isNull());
    if (!description.isEmpty())
        type(editor, "eDescripcio", description);
    if (!classification.isEmpty())
        choose(editor, "CBClassificacio", classification);
    click(editor, "MIGrabar");
}
