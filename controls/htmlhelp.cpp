/*
 * Binds a window-wide F1 shortcut on the owner form to the help window, which is created on first
 * use and kept until this object is destroyed. openWindow turns the help file into a folder and
 * reloads the contents and index only when that folder changes. Topic help shows the contents
 * pane, then the topic page from the folder's "help" subfolder.
 */
#include "controls/htmlhelp.h"

#include "controls/helpfolder.h"
#include "controls/helpwindow.h"

namespace controls {

THtmlHelp::THtmlHelp(QWidget* owner) : QObject(owner), m_f1(new QShortcut(QKeySequence(Qt::Key_F1), owner))
{
    m_f1->setContext(Qt::WindowShortcut);
    // F1 stays off until a topic is set.
    m_f1->setEnabled(false);
    connect(m_f1, &QShortcut::activated, this, &THtmlHelp::FormHelp);
}

THtmlHelp::~THtmlHelp()
{
    // The QPointer is null if the window was already destroyed, and deleting null does nothing.
    delete m_window;
}

void THtmlHelp::SetHtmlHelpFile(const QString& file)
{
    m_file = file;
}

void THtmlHelp::SetHtmlHelpTopic(const QString& topic)
{
    // Setting the same topic again, including an empty one on a fresh object, changes nothing and
    // does not enable F1.
    if (topic == m_topic)
        return;
    m_topic = topic;
    m_f1->setEnabled(true);
}

THelpWindow* THtmlHelp::HelpWindow()
{
    if (!m_window)
        m_window = new THelpWindow;
    return m_window;
}

THelpWindow* THtmlHelp::openWindow()
{
    THelpWindow* window = HelpWindow();
    const QString folder = helpFolder(m_file);
    if (folder != m_loadedFolder) {
        window->SetFolder(folder);
        m_loadedFolder = folder;
    }
    return window;
}

void THtmlHelp::FormHelp()
{
    THelpWindow* window = openWindow();
    // ShowContents runs first so its default first page does not replace the topic page that
    // follows.
    window->ShowContents();
    window->ShowPage(QStringLiteral("help/") + m_topic);
}

void THtmlHelp::ShowContents()
{
    openWindow()->ShowContents();
}

void THtmlHelp::ShowIndex()
{
    openWindow()->ShowIndex();
}

void THtmlHelp::ShowSearch()
{
    openWindow()->ShowSearch();
}

}  // namespace controls
