#pragma once

// Working a clinic through the main window's menus, as its staff would.

#include "admin/tariffs/UTarifes.h"
#include "app/window/UPrincipal.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Files.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Listings.h"
#include "support/LoggingIn.h"
#include "support/SettingUp.h"
#include "support/Tools.h"

/// The next dialog is a preview, whose document pdftotext reads into `text`.
inline void expectPreview(std::string& text)
{
    onDialog("frxPreview", [&text](QDialog& preview) {
        text = pdfText(Printed{dynamic_cast<report::PreviewWindow&>(preview).view().document()}.pdf());
    });
}

/// In the tariffs window, on the tariff shown, has the insurer billed that amount for the treatment of that code.
inline void billTheInsurer(TFTarifes& tariffs, const QString& treatment, const QString& amount)
{
    click(tariffs, "tsPreus");
    if (!tariffs.TPreus.locate("TRACODI", treatment))
        throw Error("The tariff has no price for " + treatment);
    auto& prices = find<TDadesGrid>(tariffs, "DGPreus");
    doubleClickAt(*prices.viewport(), prices.cellRect(tariffs.TPreus.row(), "TRANOM").center());
    click(tariffs, "cFacturarMutua");
    enter(tariffs, "eImportMutua", amount);
    click(tariffs, "nvGravar");
}

/// Shows the main window at a workstation's screen size and starts the program in it, whose login dialog must be
/// answered already. False when the program does not start.
inline bool startMainWindow(TFPrincipal& main)
{
    main.resize(1280, 720);
    showWindow(main);
    return main.FormShow();
}

/// A clinic worked from its main window, which the test starts and ends.
class ClinicAtTheMainWindow : public ClinicBeingSetUp {
protected:
    using ClinicBeingSetUp::ClinicBeingSetUp;

    /// Starts the program, whose login dialog must be answered already.
    void startProgram()
    {
        ASSERT_TRUE(startMainWindow(main.emplace()));
        settle();
    }

    /// A new clinic's first login, as the supervisor, who changes the password given with it.
    void firstLogin(const QString& password = "Nueva clave 1")
    {
        expectFirstLogin(password);
        startProgram();
    }

    void quitProgram()
    {
        expectQuestion("Quiere salir de AMBRELA ?", Answer::Yes);
        main->close();
        settle();
        main.reset();
    }

    /// Opens a window from the main menu.
    template <class Form>
    Form& menu(const QString& action)
    {
        menuEntry(*main, action).trigger();
        settle();
        auto* form = FormulariObert<Form>();
        if (form == nullptr)
            throw std::runtime_error(action.toStdString() + " opened nothing");
        showWindow(*form);
        return *form;
    }

    /// Opens a window from the main menu, whatever its class.
    QWidget& menuWindow(const QString& action)
    {
        menuEntry(*main, action).trigger();
        settle();
        for (QWidget* window : core::openWindows())
            if (window != &*main && window->isVisible())
                return *window;
        throw std::runtime_error(action.toStdString() + " opened nothing");
    }

    /// Changes the settings in `edit`, on the page `tab`, and saves them.
    void changeSettings(const QString& tab, const std::function<void(QWidget&)>& edit)
    {
        QWidget& settings = menuWindow("AParametres");
        click(settings, tab);
        click(settings, "sbModificar");
        edit(settings);
        expectMessage("vuelvas a entrar");
        click(settings, "sbAceptar");
        settings.close();
        settle();
    }

    /// A treatment to create, with a group of its own.
    struct NewTreatment {
        QString group, code, name, price;
        bool filling = false;     ///< its group draws fillings on the teeth
        bool laboratory = false;  ///< its work is made by a laboratory
    };

    /// Creates the treatment's group and then the treatment, in their windows.
    void createTreatment(const NewTreatment& treatment)
    {
        QWidget& groups = menuWindow("ActionGrupsTractaments");
        click(groups, "neInsertar");
        enter(groups, "eGrtNom", treatment.group);
        enter(groups, "fGrtModul", "1");
        if (treatment.filling)
            click(groups, "cbObturacio");
        click(groups, "neGravar");
        const QString group = value("select grtregistre from grups_tractaments where grtnom = :name",
                                    {{"name", treatment.group.toUpper()}})
                                  .toString();
        groups.close();

        QWidget& treatments = menuWindow("ActionTractaments");
        click(treatments, "neInsertar");
        enter(treatments, "eTraCodi", treatment.code);
        enter(treatments, "eTraNom", treatment.name);
        enter(treatments, "fGrup", group);
        enter(treatments, "eTraPvp", treatment.price);
        if (treatment.laboratory)
            click(treatments, "cLaboratori");
        click(treatments, "neGravar");
        treatments.close();
        settle();
    }

    /// The patient's appointment booked at that hour of the day.
    int appointmentAt(QDate day, const QString& hour)
    {
        return value("select citregistre from s_citacions where citdata = :d and cithora = :h and citacumulada = '0' "
                     "and pacregistre > 0",
                     {{"d", day}, {"h", hour}})
            .toInt();
    }

    std::optional<TFPrincipal> main;
};
