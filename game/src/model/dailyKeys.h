#pragma once

// The daily-reward keys of the quest file are read where they are shown, not by a
// manager; this holds them to their rules once per start: a broken one reads as its
// default from then on (a console line says which).
namespace dailyKeys {
void check();
}
