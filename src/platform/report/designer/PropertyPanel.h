#pragma once

#include "platform/report/designer/Design.h"
#include "platform/report/model/Properties.h"

#include <QScrollArea>

class QFormLayout;

namespace report {

/// What a choice of the template format ("left", "ellipse") is called in the designer.
QString shownChoice(const QString& choice);

/// The properties of what is selected in a design, each with an editor; a change applies to every selected object.
class PropertyPanel : public QScrollArea {
    Q_OBJECT

public:
    explicit PropertyPanel(Design& design, QWidget* parent = nullptr);

private:
    struct Row {
        std::function<QString()> current;
        std::function<void(const QString&)> show;
    };

    void rebuild();
    void refresh();
    template <typename Owner>
    void addRows(const std::function<std::vector<Owner*>()>& owners);
    void addRow(const QString& name, const QString& label, PropertyType type, const QStringList& choices,
                std::function<QString()> current, std::function<void(const QString&)> set);

    Design& m_design;
    QWidget* m_contents = nullptr;
    QFormLayout* m_form = nullptr;
    std::vector<Row> m_rows;
    bool m_rebuildPending = false;
};

}  // namespace report
