/*
 * Supplies the host and port from the game settings to the probe.
 */
#include "libs/quenlith.h"
#include "src/model/gameSettings.h"

bool networkConnection() {
  const GameSettings& s = gameSettings();
  return networkConnection(s.probeHost, s.probePort);
}
