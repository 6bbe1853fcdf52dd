// What the web engine needs before the application object exists.
#pragma once

namespace platform {

// The engine's sandbox cannot run for root, and the engine then refuses to start at all. Our page
// views show only the system's own pages, with script off and nothing from the network, so for root
// alone the engine runs without it. Call before the QApplication is made.
void PrepareBrowserEngine();

}  // namespace platform
