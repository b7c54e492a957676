# The JDK the Java native bridge is built against and tested with: the one
# whose javac is found (Debian's openjdk-17-jdk-headless). CMake's own JNI
# search does not know Debian's JDK folders, so it is pointed at the JDK's
# home, found from javac's real path; the headless JDK has no AWT, and the
# bridge needs only the headers (the Java VM that loads it provides JNI).
# Sets QL_JAVA and QL_JAVAC, the programs of that JDK, and JNI_INCLUDE_DIRS.
find_package(Java 17 REQUIRED COMPONENTS Development)
get_filename_component(ql_javac_path ${Java_JAVAC_EXECUTABLE} REALPATH)
get_filename_component(ql_jdk_bin ${ql_javac_path} DIRECTORY)
get_filename_component(JAVA_HOME ${ql_jdk_bin} DIRECTORY)
find_package(JNI REQUIRED COMPONENTS JVM)
set(QL_JAVAC ${ql_jdk_bin}/javac)
set(QL_JAVA ${ql_jdk_bin}/java)
