/*
 * Maps a run's indexes to its regulation year, regime letter and form layout, and tells which
 * languages have a check-list form.
 */
#include "checks/chlrun.h"

#include "core/config.h"

namespace checks {

int TChlRun::year() const
{
    return core::RegVersions[size_t(regVersionIndex)];
}

QString TChlRun::regimeLetter() const
{
    return core::RegulationSetLetters[size_t(regulationSetIndex)];
}

TChlLayout LayoutOf(int languageIndex)
{
    return languageIndex == 2 ? TChlLayout::German : languageIndex == 4 ? TChlLayout::Slovak : TChlLayout::Czech;
}

bool HasCheckListForm(int languageIndex)
{
    // Of the indexes that LayoutOf maps to Czech, only 0 has a form.
    return languageIndex == 0 || languageIndex == 2 || languageIndex == 4;
}

}  // namespace checks
