# Shared by the bench scripts that time or check us against other tools.
# Source it; it defines install_missing and build_ocio_peer.

install_missing() {  # package...: installs the peers when missing; the app never uses them
  echo "installing $*" >&2
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq "$@" >/dev/null
}

build_ocio_peer() {  # OUT: builds bench/peers/ocio_peer.cpp against the system's OpenColorIO
  [[ -f /usr/include/OpenColorIO/OpenColorIO.h ]] || install_missing libopencolorio-dev pkg-config g++
  g++ -O2 -std=c++17 "$(dirname "${BASH_SOURCE[0]}")/ocio_peer.cpp" -o "$1" $(pkg-config --cflags --libs OpenColorIO)
}
