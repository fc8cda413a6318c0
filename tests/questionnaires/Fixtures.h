#pragma once

#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "questionnaires/items/Item.h"
#include "support/Ui.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

namespace questionnaires::testing {

/// A picture file of that size and format, as the stored form holds it.
inline QByteArray pictureFile(int width, int height, const char* format = "png", QColor color = Qt::darkCyan)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QString pictureText(int width = 8, int height = 6, const char* format = "png")
{
    return QString::fromLatin1(pictureFile(width, height, format).toBase64());
}

/// A stored text of class `className` with those properties.
inline QByteArray itemText(const QString& className, const QJsonObject& properties, const QString& name = "Item1",
                           int version = 1)
{
    return QJsonDocument(
               QJsonObject{{"item", version}, {"class", className}, {"name", name}, {"properties", properties}})
        .toJson(QJsonDocument::Compact);
}

/// Shows the frame at that size on patient 1's questionnaires, in the sample's visit 5 of 6 May 2030 at 9:30.
inline void openOnVisit(TfrZezozudadaruz& frame, QSize size = {1200, 700})
{
    frame.visit = 5;
    frame.date = QDateTime(QDate(2030, 5, 6), QTime(9, 30));
    frame.resize(size);
    showWindow(frame);
    frame.Abrir(1, "GV");
}

/// A page made of a plain widget and the items built on it.
class TablePage : public ItemPage {
public:
    explicit TablePage(int model = 12, int patient = 0) : m_model(model), m_patient(patient) {}
    int modelId() const override { return m_model; }
    int patient() const override { return m_patient; }
    Item* itemNamed(const QString& name) const override
    {
        for (Item* item : m_items)
            if (item->widget().objectName() == name)
                return item;
        return nullptr;
    }
    QList<Item*> items() const override { return m_items; }
    QWidget* surface() override { return &m_surface; }

    /// Takes an item onto the page.
    template <typename T>
    T& add(T* item)
    {
        m_items << item;
        if (!item->widget().parentWidget()) {
            item->widget().setParent(&m_surface);
        }
        return *item;
    }

    QWidget m_surface;

private:
    int m_model;
    int m_patient;
    QList<Item*> m_items;
};

}  // namespace questionnaires::testing
