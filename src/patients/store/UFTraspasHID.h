#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TDtLabel;

/// Moves the content of old pictures and documents into the archive database.
class TFTraspasHID : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFTraspasHID(QWidget* parent = nullptr);

    /// Moves one image ("I") or document ("D"); true when moved.
    bool Traspassa(const QString& kind, int key);
    void CalculaHistoric();
    void sbCalcularClick();
    /// Asks, then moves everything the options select.
    void transfer();

private:
    void formShow() override;
    QString condition(bool images) const;

    TDtLabel* m_date;
    QCheckBox* m_documents;
    QCheckBox* m_images;
    QCheckBox* m_restored;
    QLabel* m_documentsDone;
    QLabel* m_imagesDone;
    QLabel* m_archived;
    QLabel* m_archivedDate;
    QLabel* m_restoredCount;
    QLabel* m_restoredDate;
    QLabel* m_local;
    QPushButton* m_transfer;
    int m_documentsCount = 0;
    int m_imagesCount = 0;
    bool m_connected = false;
};
