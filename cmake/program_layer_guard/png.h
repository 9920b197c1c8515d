#pragma once
// Program code never reads or writes PNG files: they are the tools' and the hosts'
// (platform/files/), and the program reaches the machine through platform/pc/ alone.
#error "libpng is the platform's: program code reaches the machine through platform/pc/"
