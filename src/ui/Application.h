#pragma once

// What the desktop knows the program by: its title and its launcher.
void DeclarerApplication();
