#pragma once
// Turning the player off on request: asks only while unplayed songs wait.
void ShutDown();
