-- The imaging programs that a computer can link to. Every computer has a row for each of them.

create trigger parametres_maquina_programes for parametres_maquina after insert
as
begin
    insert into parametres_maquina_app (maquina, app) select new.maquina, app from parametres_app;
end;

create trigger parametres_app_maquines for parametres_app after insert
as
begin
    insert into parametres_maquina_app (maquina, app) select maquina, new.app from parametres_maquina;
end;

insert into parametres_app (app, ayuda)
values ('DBSWIN', 'Indica el ejecutable del programa. Los datos del paciente se le dejan en el archivo patdata.txt '
               || 'de su misma carpeta, en la que el usuario debe poder escribir.');
insert into parametres_app (app, ayuda)
values ('DIGORA', 'No necesita ejecutable: el programa debe estar abierto y recibe el paciente a través del '
               || 'portapapeles.');
insert into parametres_app (app, ayuda)
values ('DIMAXIS', 'Indica el ejecutable de enlace. Recibe el número de historia y el nombre completo del paciente.');
insert into parametres_app (app, ayuda)
values ('MIRIAL', 'Indica el ejecutable del programa. Se abre sin datos del paciente.');
insert into parametres_app (app, ayuda)
values ('PODOBIT', 'Indica el ejecutable del programa. Recibe el número de historia del paciente.');
insert into parametres_app (app, ayuda)
values ('SCANORA', 'Indica el ejecutable del programa. Recibe el número de historia y el nombre completo del '
                || 'paciente. Tras el ejecutable puede ir ";" y un prefijo para el número de historia.');
insert into parametres_app (app, ayuda)
values ('SOPRO', 'Indica el ejecutable del programa. Recibe el número de historia, el nombre y los apellidos.');
insert into parametres_app (app, ayuda)
values ('TROPHY', 'Indica el ejecutable del programa. Recibe el número de historia y el nombre completo del '
               || 'paciente. Tras el ejecutable puede ir ";" y un prefijo para el número de historia.');
