// Lines appended to the transcript file the stand-in of qln4rpc64 writes
// too (QLN4RPC_STANDIN_LOG), one write each, so that the file shows the
// order of what the program and the library did.
package com.corvane.quillon;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;

final class Transcript {
  private Transcript() {}

  static synchronized void line(String text) {
    try (FileOutputStream out = new FileOutputStream(System.getenv("QLN4RPC_STANDIN_LOG"), true)) {
      out.write((text + "\n").getBytes(StandardCharsets.UTF_8));
    } catch (IOException e) {
      throw new UncheckedIOException(e);
    }
  }
}
