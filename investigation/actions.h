// The items of the investigation frame's action menu (menu 5), by what they do.
#pragma once

enum action_item : int {
    action_panel = 1,       // "Об уравнении"
    action_parameters = 2,  // "Параметры"
    action_start_point = 3, // "Начальная точка"
    action_run = 4,         // "Расчёт траектории"
    action_region = 5,      // "Масштаб"
    action_clear = 6,       // "Очистка окон"
    action_archive = 7,     // "Архив"
};
