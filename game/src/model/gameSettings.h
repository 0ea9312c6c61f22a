#pragma once
#include <string>

// Fixed secrets and outside addresses of the game. Each has a default here; the
// entry may replace them (a build for another store, a test) before first use.
struct GameSettings {
  // Mixed into the digest of every save code and backup. Changing it makes every
  // earlier code unreadable, so it must stay the same across releases.
  std::string exportSalt = "k7Qw!e2Rz#9mTb";

  // Connectivity probe: one TCP connect at start.
  std::string probeHost = "example.com";
  int probePort = 80;

  // Community links, one per badge image, and the two rating pages.
  std::string linkDisc = "https://tapsmith.example/community/disc";
  std::string linkTelegram = "https://tapsmith.example/community/telegram";
  std::string linkInst = "https://tapsmith.example/community/inst";
  std::string linkTwitter = "https://tapsmith.example/community/twitter";
  std::string storePageIOS = "https://tapsmith.example/rate/ios";
  std::string storePageOther = "https://tapsmith.example/rate/android";
};

// The one settings record of the process.
GameSettings& gameSettings();

// Whether a connection is there: the backend's probe of the settings' probe host.
bool networkConnection();
