// Run before the rest of a program's script, inside its factory: the
// program's WebAssembly as the script holds it, so that the page compiles it
// once, as soon as it knows the program will run (program_run.js's
// compileProgram), and makes each run's module from that rather than
// compiling it again for every run. The script decodes it when
// asked, after its own start has set wasmBinaryFile to the data URI.
Module['programCode'] = function () {
  return tryParseAsDataURI(wasmBinaryFile);
};
