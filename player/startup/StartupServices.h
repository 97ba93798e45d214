#pragma once
// The start-up's side of ProgramServices: home screen, shut down, worker
// unload and the background services the option screens switch.

class ProgramServices;

ProgramServices& StartupProgramServices();
