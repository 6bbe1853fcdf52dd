// Connects its owner form to a help file: F1 on the form opens the topic page, and the help menu opens
// the contents, the index and the full-text search.
#pragma once

#include <QObject>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace controls {

class THelpWindow;

class THtmlHelp : public QObject {
    Q_OBJECT
public:
    explicit THtmlHelp(QWidget* owner);
    ~THtmlHelp() override;

    // The help file (a help folder, or "name.chm" for the folder "name" beside it).
    const QString& HtmlHelpFile() const { return m_file; }
    void SetHtmlHelpFile(const QString& file);
    // Name of the topic page inside the file's "help" folder; F1 works once it is set.
    const QString& HtmlHelpTopic() const { return m_topic; }
    void SetHtmlHelpTopic(const QString& topic);

    void FormHelp();
    void ShowContents();
    void ShowIndex();
    void ShowSearch();

    // The window, created on first use; the owner translates it like its other forms.
    THelpWindow* HelpWindow();

private:
    THelpWindow* openWindow();

    QShortcut* m_f1;
    QPointer<THelpWindow> m_window;
    QString m_file;
    QString m_topic;
    QString m_loadedFolder;
};

}  // namespace controls
