// The Java side of the bridge as the tests' program has it: the native
// methods of qln4jni64.so and the callback that gets replies and the copy
// of each registration, written to the transcript with the object's name
// and the calling thread's.
package com.corvane.quillon;

public class QLN4Rpc {
  private final String name;

  public QLN4Rpc(String name) {
    this.name = name;
  }

  public native boolean initialise();

  public native int control(String request);

  public native int eventHandlerRegistration(Object handler, String request);

  public native int eventHandlerUnregistration(String request);

  public void callback(String text) {
    Transcript.line("callback " + name + " " + Thread.currentThread().getName() + " " + text);
  }
}
