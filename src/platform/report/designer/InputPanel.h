#pragma once

#include "platform/report/designer/Design.h"

#include <QWidget>

class QFormLayout;
class QListWidget;

namespace report {

/// The questions that a template asks before it prints, each of which becomes a variable.
class InputPanel : public QWidget {
    Q_OBJECT

public:
    explicit InputPanel(Design& design, QWidget* parent = nullptr);

private:
    void showInputs();
    void showChosen();
    std::vector<Input>& inputs() { return m_design.layout().inputs; }

    Design& m_design;
    QListWidget* m_list;
    QWidget* m_editors;
    std::vector<std::function<void()>> m_refresh;
};

}  // namespace report
