#include "match/Controller.h"

void Controller::Awake() {
    // A controller of the previous load reads empty here, so the first one of each load wins.
    if (!self) self = this;
}
