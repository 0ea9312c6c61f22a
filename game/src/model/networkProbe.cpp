#include "src/model/gameSettings.h"

#include "libs/quenlith.h"

bool networkConnection() {
  const GameSettings& s = gameSettings();
  return networkConnection(s.probeHost, s.probePort);
}
