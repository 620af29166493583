/*
 * Draws a random wheel slot index from the current slot count.
 */
#include "data/catalogues/DataLuckyWheel.h"

#include "engine/core/Random.h"

int DataLuckyWheel::GetIdLuckyWheel() const { return engine::Random::Index(static_cast<int>(ListDataRewrds.size())); }
