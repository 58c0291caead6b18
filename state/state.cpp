// state library
