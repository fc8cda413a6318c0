/*
 * Drives the acquire, delete and save buttons of the company page and reads the stored blob back
 * to see what became of the logo. The image editor is reached through a hook shared by the whole
 * process, so the fixture sets it for each test and clears it afterwards. Each round opens an
 * edit, changes the logo and saves, because the query sees only what was saved.
 */
#include "admin/catalogues/UTaules.h"
#include "core/windows/ModuleWindows.h"
#include "patients/images/Main.h"
#include "patients/record/Providers.h"
#include "platform/imaging/Pictures.h"
#include "support/Clinic.h"

namespace {

class CompanyLogo : public Clinic {
protected:
    CompanyLogo() { patients::editPicture = EditaImatge; }
    ~CompanyLogo() override { patients::editPicture = nullptr; }

    /// Acquires a logo of that size through the image editor.
    void acquire(QWidget& page, QSize size)
    {
        // The handler is registered before the click, since that click opens the dialog it has to
        // answer.
        onDialog("MainForm", [size](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Logotipo Clínica");
            QImage logo(size, QImage::Format_RGB32);
            logo.fill(Qt::darkBlue);
            dynamic_cast<TMainForm&>(dialog).setPicture(logo);
            click(dialog, "MIGrabar");
        });
        click(page, "sbAdquirirLogo");
    }
    QSize stored() { return imaging::decode(value("select emplogo from s_empreses").toBytes()).size(); }
};

TEST_F(CompanyLogo, IsAcquiredThroughTheEditorFittedTo180AndCleared)
{
    auto& window = *ObrirFormulari<TFTaules>();
    click(window, "tsEmpreses");
    QWidget& companies = window.page("tsEmpreses");
    EXPECT_FALSE(isEnabled(companies, "sbAdquirirLogo")) << "only while editing";
    click(companies, "neEditar");
    acquire(companies, {360, 240});
    click(companies, "neGravar");
    // The longer side decides: 360 becomes 180, so 240 is halved to 120 and the proportions stay.
    EXPECT_EQ(stored(), QSize(180, 120));

    click(companies, "neEditar");
    acquire(companies, {100, 150});
    click(companies, "neGravar");
    EXPECT_EQ(stored(), QSize(100, 150)) << "a small logo is kept as it is";

    click(companies, "neEditar");
    click(companies, "sbBorrarLogo");
    click(companies, "neGravar");
    EXPECT_TRUE(value("select emplogo from s_empreses").isNull());
    window.close();
}

}  // namespace
