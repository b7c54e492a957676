// An event handler: writes each event to the transcript with the thread it
// came on, the calling Java thread or another; the first event can be made
// to throw.
package com.corvane.quillon;

final class EventHandler {
  private final String name;
  private final Thread caller;
  private boolean throwOnFirst;

  EventHandler(String name, boolean throwOnFirst) {
    this.name = name;
    this.caller = Thread.currentThread();
    this.throwOnFirst = throwOnFirst;
  }

  public void callback(String text) {
    final String thread = Thread.currentThread() == caller ? "calling-thread" : "other-thread";
    Transcript.line("handler " + name + " " + thread + " " + text);
    if (throwOnFirst) {
      throwOnFirst = false;
      throw new IllegalStateException("a handler that fails");
    }
  }
}
