// The icon of the transfer window: two pages passing between two folders.
#pragma once

static const char* const kMainIconXpm[] = {
"16 16 4 1",
". c None",
"# c #000000",
"b c #3060C0",
"w c #FFFFFF",
"................",
".######.........",
".#wwww#.........",
".#wbbw#...#.....",
".#wwww#...##....",
".#wbbw#######...",
".#wwww#######...",
".######...##....",
"..........#.....",
".....#..........",
"....##...######.",
"...#######wwww#.",
"...#######wbbw#.",
"....##...#wwww#.",
".....#...#wbbw#.",
".........######."
};
