// platform library
