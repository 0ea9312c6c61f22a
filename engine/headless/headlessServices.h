#pragma once
#include <string>
#include <vector>

#include "engine/headless/audioRecorder.h"

namespace engine {

// The platform services of a run without a window: the recording mixer, a clipboard
// in memory, web addresses written down instead of opened, a connection probe that
// answers from a setting, TrueType text, video, and the desktop advert card. The headless backend installs them afresh when it starts.
void installHeadlessServices();

// The recorder installed by the last start, or nullptr.
AudioRecorder* audioRecorder();
// Every address openURL was given since the last start.
const std::vector<std::string>& openedUrls();
// The connection probe's answer: it never reaches the network, and each start sets it
// back to no connection (the script line `network on` or a test turns it on).
void setHeadlessConnection(bool connected);
bool headlessConnection();

}  // namespace engine
