/*
 * Opens the designer window over the clinic set up for each test and offers shortcuts that work on
 * its page and read back what was saved. Tests start a questionnaire, place items through the page
 * and save through the window; the last two helpers query the tables directly, so they see stored
 * rows and not unsaved edits.
 */
#pragma once

#include "designer/page/DesignPage.h"
#include "designer/window/UfrmToolForm.h"
#include "questionnaires/items/Item.h"
#include "support/Clinic.h"

#include <QJsonDocument>
#include <QJsonObject>

/// The designer's window on the test's clinic, as the program opens it.
class Designer : public Clinic {
protected:
    explicit Designer(Contents contents = Contents::EmptyClinic) : Clinic(contents)
    {
        window = std::make_unique<designer::TfrmToolForm>(DMArxius.FIBDades(), 0);
    }
    ~Designer() override
    {
        // Runs before the window member is destroyed and while the Clinic base is still alive; the
        // check allows for a window already released.
        if (window)
            window->page().reset();
    }

    designer::DesignPage& page() { return window->page(); }
    designer::PageDesign& surface() { return page().design(); }

    /// A new questionnaire on the page, as "Crear uno nuevo" makes it.
    void startNew(int number, const QString& description = "Anamnesi", int pages = 2)
    {
        designer::Header header;
        header.number = number;
        header.description = description;
        header.pages = pages;
        window->start(header);
    }
    questionnaires::Item* add(const QString& className, int container, QPointF at, const QString& name = {})
    {
        questionnaires::Item* item = page().place(className, container, at);
        // An empty name leaves the one the page gave on placing, such as CuadroTexto1.
        if (!name.isEmpty())
            page().changeItem(item, [&] { item->widget().setObjectName(name); });
        return item;
    }
    /// The rows stored for a questionnaire: "ID_CAMPO|NOMBRE|TIPO_CONTROL|TIPO_DATO|CONTENEDOR".
    QStringList storedRows(int number)
    {
        return texts("select id_campo, nombre, tipo_control, tipo_dato, contenedor from cs_cuestionaris_campos "
                     "where id_cuestionari = :id order by id_campo",
                     {{"id", number}});
    }
    /// A property of a stored row's text.
    QJsonValue storedProperty(int number, const QString& name, const QString& property)
    {
        const QByteArray text =
            value("select propiedades from cs_cuestionaris_campos where id_cuestionari = :id and nombre = :name",
                  {{"id", number}, {"name", name}})
                .toBytes();
        // A property missing from the stored text comes back as null, because the non-const
        // operator[] of QJsonObject creates an absent key with a null value.
        return QJsonDocument::fromJson(text).object()["properties"].toObject()[property];
    }

    std::unique_ptr<designer::TfrmToolForm> window;
};
