// A stand-in for a cpp-httplib header of a version the program was not written for.
#define CPPHTTPLIB_VERSION "0.99.0"
