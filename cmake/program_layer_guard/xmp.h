#pragma once
// Program code plays music through the kit of platform/pc/, never through libxmp.
#error "libxmp is the music kit's: program code reaches the machine through platform/pc/"
