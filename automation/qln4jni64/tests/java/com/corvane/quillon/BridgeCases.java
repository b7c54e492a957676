// The bridge's cases, one per run: BridgeCases <path of qln4jni64.so> <case>.
// Each writes the results of its calls to the transcript, where the
// stand-in writes the requests that reached it.
package com.corvane.quillon;

import java.util.ArrayList;
import java.util.List;

public final class BridgeCases {
  private BridgeCases() {}

  private static void result(String call, Object value) {
    Transcript.line("result " + call + " " + value);
  }

  // Control, registration and unregistration before any initialise.
  private static void uninitialised(QLN4Rpc bridge) {
    result("control", bridge.control("{\"class\":\"session\"}"));
    result("register", bridge.eventHandlerRegistration(new EventHandler("h", false), "{}"));
    result("unregister", bridge.eventHandlerUnregistration("{\"object\":\"1\"}"));
  }

  private static void beforeInitialise(QLN4Rpc bridge) {
    uninitialised(bridge);
    result("initialise", bridge.initialise());
    result("control", bridge.control("{\"class\":\"session\"}"));
  }

  private static void withoutLibrary(QLN4Rpc bridge) {
    result("initialise", bridge.initialise());
    uninitialised(bridge);
  }

  private static void registrations(QLN4Rpc bridge) {
    result("initialise", bridge.initialise());
    final EventHandler handler = new EventHandler("h", false);
    result("register", bridge.eventHandlerRegistration(handler, "{}"));
    result("register", bridge.eventHandlerRegistration(handler,
        "{\"class\":\"session\",\"function\":\"registerEvent\",\"object\":\"ffff\",\"answer\":5}"));
    result("register", bridge.eventHandlerRegistration(handler, "[1,2]"));
    result("register", bridge.eventHandlerRegistration(handler, "not JSON"));
    result("register", bridge.eventHandlerRegistration(new Object(), "{}"));
    result("control", bridge.control("{\"class\":\"session\",\"function\":\"getState\",\"answer\":65535}"));
  }

  private static void events(QLN4Rpc bridge) {
    result("initialise", bridge.initialise());
    result("register", bridge.eventHandlerRegistration(new EventHandler("h", true), "{}"));
    result("control", bridge.control("{\"standin\":\"deliver\",\"count\":3}"));
    result("control", bridge.control("{\"standin\":\"event-now\"}"));
    result("control", bridge.control("{\"class\":\"session\"}"));
    result("unregister", bridge.eventHandlerUnregistration("{\"class\":\"session\"}"));
    result("control", bridge.control("{\"standin\":\"deliver\",\"count\":1}"));
    result("unregister", bridge.eventHandlerUnregistration("{\"object\":\"1\"}"));
    result("control", bridge.control("{\"standin\":\"deliver\",\"count\":1}"));
  }

  private static void forgedEvents(QLN4Rpc bridge) {
    result("initialise", bridge.initialise());
    result("register", bridge.eventHandlerRegistration(new EventHandler("h", false), "{}"));
    result("control", bridge.control("{\"standin\":\"forge\",\"object\":\"99\",\"event_notifier\":\"99\"}"));
    result("control", bridge.control("{\"standin\":\"forge\",\"object\":\"1\",\"event_notifier\":\"2\"}"));
    result("control", bridge.control("{\"standin\":\"forge\",\"object\":\"0x1\",\"event_notifier\":\"0x1\"}"));
  }

  // Two threads inside control at once, each with a bridge object of its
  // own; then a reply the library calls back late, outside any call.
  private static void twoThreads(QLN4Rpc first) throws InterruptedException {
    result("initialise", first.initialise());
    final QLN4Rpc second = new QLN4Rpc("second");
    final List<Thread> threads = new ArrayList<>();
    threads.add(new Thread(() -> result("control A",
        first.control("{\"standin\":\"meet\",\"count\":2,\"id\":\"A\"}")), "A"));
    threads.add(new Thread(() -> result("control B",
        second.control("{\"standin\":\"meet\",\"count\":2,\"id\":\"B\"}")), "B"));
    for (Thread thread : threads) thread.start();
    for (Thread thread : threads) thread.join();
    Transcript.line("joined");
    result("control", first.control("{\"class\":\"session\"}"));
    result("unregister", first.eventHandlerUnregistration("{\"standin\":\"late-reply\"}"));
  }

  public static void main(String[] args) throws InterruptedException {
    System.load(args[0]);
    final QLN4Rpc bridge = new QLN4Rpc("first");
    switch (args[1]) {
      case "before-initialise" -> beforeInitialise(bridge);
      case "without-library" -> withoutLibrary(bridge);
      case "registrations" -> registrations(bridge);
      case "events" -> events(bridge);
      case "forged-events" -> forgedEvents(bridge);
      case "two-threads" -> twoThreads(bridge);
      default -> throw new IllegalArgumentException(args[1]);
    }
  }
}
