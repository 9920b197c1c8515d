#pragma once
// Program code reads and writes pictures through platform/, never through libpng.
#error "libpng is the platform's: program code reaches the machine through platform/"
