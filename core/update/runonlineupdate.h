// One run of the online update: asks the service for its newest build, and when it is newer than the
// last one applied and the user agrees, fetches the signed list and its files, verifies all of it,
// applies the statements to the substance table as one change, puts the files in place and records
// the build. Anything that does not verify stops the run before a thing changes, with a message.
#pragma once

#include "core/update/tupdate.h"

#include <functional>

namespace core {

class Tdm;

enum class TUpdateOutcome {
    Offline,     // no service address set, or no route to it
    UpToDate,    // nothing newer, or the service did not answer
    Declined,    // the user did not want it
    Applied,     // data and files in place, the build recorded
    Restarting,  // applied, and the updater takes over from the ending program
    Refused,     // stopped with a message; nothing changed
};

struct TUpdateUi {
    TUpdate::TProgress progress;
    // Whether to fetch the update; empty asks in the question box with the Yes and No captions.
    std::function<bool(const QString& question)> ask;
    // Ends the program once the updater runs; empty quits the event loop when it runs.
    std::function<void()> endApplication;
};

TUpdateOutcome RunOnlineUpdate(Tdm& dm, const TUpdateUi& ui);

}  // namespace core
