#pragma once

#include <QFont>

// The face the window is designed for; where it is missing a face of close metrics stands in.
QFont PoliceSegoeUI(int points);

// A font that sets only these attributes and takes the others from its container.
QFont PoliceHeritee(bool gras);
QFont PoliceHeritee(bool gras, int points);
