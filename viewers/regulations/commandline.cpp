/*
 * Maps up to four positional arguments onto the viewer's settings: paragraph, language, year with
 * its regime letter, and contents item. Arguments past the fourth are not read here, and a setting
 * whose argument is missing stays empty.
 */
#include "viewers/regulations/commandline.h"

#include "core/config.h"
#include "core/regulationselect.h"
#include "core/strutil.h"

namespace regulations {

TViewerCommandLine ParseViewerCommandLine(const QStringList& arguments)
{
    TViewerCommandLine line;
    if (arguments.size() >= 1)
        line.paragraph = arguments[0];
    if (arguments.size() >= 2)
        line.language = arguments[1];
    if (arguments.size() >= 3) {
        const QString& version = arguments[2];
        // The year lookup gets the whole argument, regime letter included.
        line.yearIndex = core::IndexOfYear(version);
        // A year without a letter keeps the regime, although the road letter is empty.
        const QString letter = version.mid(4, 1);
        if (!letter.isEmpty()) {
            const auto regime = std::find(core::RegulationSetLetters.begin(), core::RegulationSetLetters.end(), letter);
            if (regime != core::RegulationSetLetters.end())
                line.regimeIndex = int(regime - core::RegulationSetLetters.begin());
        }
    }
    if (arguments.size() >= 4)
        line.contentsItem = core::ParseInt(arguments[3]);
    return line;
}

}  // namespace regulations
