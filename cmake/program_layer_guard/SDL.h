#pragma once
// Program code draws, listens and plays through platform/pc/, never through SDL.
#error "SDL is the window host's: program code reaches the machine through platform/pc/"
