// A library that needs a function that no library has. A test writes the name that it means to try
// over the placeholder's, which is as long as any name it tries.
extern "C" void placeholderForTheNameOfAFunctionThatNoLibraryHas();

extern "C" void callsTheFunctionThatNoLibraryHas() {
  placeholderForTheNameOfAFunctionThatNoLibraryHas();
}
