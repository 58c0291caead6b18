// frontend library
