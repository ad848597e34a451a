"""The generator: one description per namespace becomes the module's C++ glue, the stand-in's
managed entry points and one header of entry signatures that both compile against."""
