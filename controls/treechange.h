// Changes the tree view makes by code: expanding, collapsing, moving and sorting nodes.
#pragma once

#include "controls/tagtreeview.h"

namespace controls {

// Expanding, collapsing and moving by code raise no OnExpanding, OnCollapsing or OnChange.
class ProgrammaticChange {
public:
    explicit ProgrammaticChange(TCustomTagTreeView* view) : m_view(view)
    {
        if (m_view)
            ++m_view->m_programmatic;
    }
    ~ProgrammaticChange()
    {
        if (m_view)
            --m_view->m_programmatic;
    }
    ProgrammaticChange(const ProgrammaticChange&) = delete;
    ProgrammaticChange& operator=(const ProgrammaticChange&) = delete;

private:
    TCustomTagTreeView* m_view;
};

// The expanded items of a subtree, to expand again after the subtree was taken out and put back.
inline void collectExpanded(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& expanded)
{
    if (item->isExpanded())
        expanded.append(item);
    for (int i = 0; i < item->childCount(); ++i)
        collectExpanded(item->child(i), expanded);
}

}  // namespace controls
