# Sourced by the web build scripts: Debian's Emscripten as it must be run.
# Debian's emcc runs "python3" from PATH unless told; it needs the system's, with its packages.
export EMSDK_PYTHON=/usr/bin/python3
# Its JavaScript optimiser finds acorn and the other node modules Debian packages here.
export NODE_PATH=/usr/share/nodejs
