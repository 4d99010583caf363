// Test helper: what the screen shows, saved as a picture a person can look at.
#pragma once

// Writes the whole screen as a 24-bit BMP file at path.
void SaveScreen(const char* path);
