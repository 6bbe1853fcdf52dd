// An edit of the system's edit family with a small browse button at its right end, which asks for a
// file or a folder and puts the choice into the text.
#pragma once

#include "controls/eedit.h"

#include <QToolButton>

namespace controls {

enum TFileEditType { feFile, feDirectory };

// Filters as the forms write them ("Tables|*.dbf|All files|*.*") for the file dialog.
QStringList qtNameFilters(const QString& filter);
// Everything up to and including the last separator of a path.
QString folderPart(const QString& path);

class TCustomFileEdit : public TCustomEEdit {
    Q_OBJECT
public:
    explicit TCustomFileEdit(QWidget* parent = nullptr);

    TFileEditType FileEditType() const { return m_type; }
    void SetFileEditType(TFileEditType type);
    const QString& Filter() const { return m_filter; }
    void SetFilter(const QString& filter) { m_filter = filter; }
    const QString& DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const QString& ext) { m_defaultExt = ext; }

    QToolButton* BrowseButton() const { return m_button; }
    void BrowseClick();

signals:
    void OnFileSelect();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButton();

    QToolButton* m_button;
    QString m_filter;
    QString m_defaultExt;
    TFileEditType m_type = feFile;
};

class TFileEdit : public TCustomFileEdit {
    Q_OBJECT
public:
    using TCustomFileEdit::TCustomFileEdit;
};

}  // namespace controls
