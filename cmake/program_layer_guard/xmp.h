#pragma once
// Program code plays music through the kit in platform/, never through libxmp.
#error "libxmp is the music kit's: program code reaches the machine through platform/"
