#include "game/core/spawn_crowd.h"
