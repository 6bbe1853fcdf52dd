// Both programs of the installer run without a window when their first argument is "--scripted".
#pragma once

namespace installer {

// True for a scripted run, which then gets the offscreen platform unless one is chosen; to be asked
// before the application object exists.
bool IsScriptedRun(int argc, char** argv);

}  // namespace installer
