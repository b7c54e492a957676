/* A small program of the kind that drives a host session through HLLAPI,
 * linked against hllapi.so: it connects to the session named on its
 * command line, reads its size and screen, types the keys it was given,
 * waits for the keyboard, looks for the text until the host has shown it,
 * then disconnects. It tells each step's result on its standard output,
 * one line each.
 *
 *   hllapiexample <short name> <keys> <text to find> */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "api/hllapilibrary.h"

/* One call: the function, the buffer and its length word, the position. */
static unsigned Call(uint16_t function, char* data, uint16_t* length, uint16_t position) {
  uint16_t code = position;
  hllapi(&function, data, length, &code);
  return code;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: hllapiexample <short name> <keys> <text to find>\n");
    return 2;
  }
  char name[2] = {argv[1][0], 0};
  uint16_t length = 1;
  unsigned code = Call(HA_CONNECT_PS, name, &length, 0);
  printf("connect %u\n", code);
  if (code != APIOK) return 1;

  char status[18] = {name[0]};
  length = sizeof status;
  code = Call(HA_QUERY_SESSION_STATUS, status, &length, 0);
  const unsigned rows = (unsigned char)status[11] | (unsigned char)status[12] << 8;
  const unsigned columns = (unsigned char)status[13] | (unsigned char)status[14] << 8;
  printf("status %u %u %u\n", code, rows, columns);

  char* screen = malloc(rows * columns + 1);
  if (!screen) return 1;
  code = Call(HA_COPY_PS, screen, &length, 0);
  printf("copy %u\n", code);
  for (unsigned row = 0; code == APIOK && row < rows; ++row) {
    char* text = screen + row * columns;
    size_t end = columns;
    while (end > 0 && text[end - 1] == ' ') --end;
    if (end > 0) printf("row %u: %.*s\n", row, (int)end, text);
  }
  free(screen);

  /* The keys are the program's input: a string it keeps. */
  length = (uint16_t)strlen(argv[2]);
  printf("sendkey %u\n", Call(HA_SENDKEY, argv[2], &length, 0));
  length = 0;
  printf("wait %u\n", Call(HA_WAIT, NULL, &length, 0));

  /* The host echoes in its own time: look again after each half second,
   * for at most a minute. */
  for (int tries = 0; tries < 120; ++tries) {
    length = (uint16_t)strlen(argv[3]);
    code = Call(HA_SEARCH_PS, argv[3], &length, 0);
    if (code != APINOFIELD) break;
    uint16_t halfSeconds = 1;
    Call(HA_PAUSE, NULL, &halfSeconds, 0);
  }
  printf("search %u %u\n", code, length);

  length = 0;
  printf("disconnect %u\n", Call(HA_DISCONNECT_PS, NULL, &length, 0));
  return 0;
}
